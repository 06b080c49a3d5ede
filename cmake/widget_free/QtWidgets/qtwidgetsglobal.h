// Every Qt Widgets header includes this one first. A widget-free library puts this folder ahead of Qt's
// on its include path, so that including any widget header there stops the build.
#error "a widget-free library includes a Qt Widgets header"
