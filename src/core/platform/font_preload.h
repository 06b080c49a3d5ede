#pragma once

#include <thread>

// Reads the system's font configuration on a thread of its own. The toolkit reads it when the first
// caption is measured, and nothing else in building the first screen takes as long; begun before
// the application connects to the display, it is read by the time the first window is built.
class FontConfigurationPreload {
public:
    FontConfigurationPreload();
    ~FontConfigurationPreload();

    FontConfigurationPreload(const FontConfigurationPreload&) = delete;
    FontConfigurationPreload& operator=(const FontConfigurationPreload&) = delete;

    // Waits until the configuration is read: the toolkit, reading it meanwhile, would read it twice.
    void wait();

private:
    std::thread m_thread;
};
