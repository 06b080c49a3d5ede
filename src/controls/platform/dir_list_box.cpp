/*
 * Shows a folder's ancestors, the folder itself and its subfolders as one flat list that is
 * indented to look like a tree. Each entry carries its full path and depth as item data: the
 * delegate reads the depth to indent, and a double-click hands the path to setPath, which rebuilds
 * the list and then emits changed().
 */
#include "platform/dir_list_box.h"

#include "platform/file_list.h"
#include "platform/native_name.h"

#include <QDir>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int PathRole = Qt::UserRole;
constexpr int DepthRole = Qt::UserRole + 1;

// Indents each entry by its depth in the tree.
class TreeIndentDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Moving the left edge of a copy shifts icon, text and selection together; the caller's
        // option stays as it was.
        QStyleOptionViewItem indented(option);
        indented.rect.setLeft(indented.rect.left() + indent(index));
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The width grows by the same indent that paint uses, so deep entries are not cut short.
        return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
    }

private:
    // Eight pixels a level: an entry at depth 3 starts 24 pixels in.
    static int indent(const QModelIndex& index) { return index.data(DepthRole).toInt() * 8; }
};

}  // namespace

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TreeIndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The path is copied out first, because setPath clears the list and with it the entry
        // behind index.
        const QString folder = index.data(PathRole).toString();
        if (!folder.isEmpty())
            setPath(folder);
    });
}

void DirListBox::setPath(const QString& folder)
{
    if (folder.isEmpty())
        return;
    // Spelled out here rather than by QFileInfo, which would read a name that is not UTF-8 as another one.
    const QString cleaned = QDir::cleanPath(folder.startsWith(u'/') ? folder : QDir::currentPath() + u'/' + folder);
    // The comparison uses the cleaned path, so "/a/b/../c" counts as the current folder when
    // "/a/c" is shown, and nothing is rebuilt or emitted.
    if (cleaned == m_path)
        return;
    m_path = cleaned;
    fill();
    emit changed();
}

void DirListBox::fill()
{
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto add = [this](const QString& caption, const QString& folder, int depth, const QIcon& icon) {
        auto* entry = new QListWidgetItem(icon, caption, this);
        entry->setData(PathRole, folder);
        entry->setData(DepthRole, depth);
    };

    // The chain of folders from the root down to the current one, up to the first that is no folder.
    QStringList chain;
    // Walks upwards and prepends, so "/a/b" gives "/", "/a", "/a/b", and a folder's position in
    // the chain is its depth.
    for (QString folder = m_path;;) {
        chain.prepend(folder);
        const qsizetype slash = folder.lastIndexOf(u'/');
        if (folder == u"/" || slash < 0)
            break;
        folder = slash == 0 ? QStringLiteral("/") : folder.left(slash);
        if (!native_name::isFolder(folder))
            break;
    }
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString& folder = chain[depth];
        const QString name = folder.mid(folder.lastIndexOf(u'/') + 1);
        // The root has no text after its slash, so its whole path serves as the caption.
        add(name.isEmpty() ? QDir::toNativeSeparators(folder) : native_name::shown(name), folder, depth, open);
    }
    // Taken before the subfolders are added, while the last row is still the current folder.
    const int folderRow = count() - 1;

    // An unreadable folder simply lists no subfolders.
    const QString prefix = m_path.endsWith(u'/') ? m_path : m_path + u'/';
    for (const QString& name : file_list::folders(m_path))
        add(native_name::shown(name), prefix + name, int(chain.size()), closed);

    setCurrentRow(folderRow);
}
