/*
 * Starts reading the font configuration at construction and joins the thread once, in wait() or at
 * destruction.
 */
#include "platform/font_preload.h"

#include <fontconfig/fontconfig.h>

FontConfigurationPreload::FontConfigurationPreload() : m_thread([] { FcInit(); }) {}

FontConfigurationPreload::~FontConfigurationPreload()
{
    wait();
}

void FontConfigurationPreload::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}
