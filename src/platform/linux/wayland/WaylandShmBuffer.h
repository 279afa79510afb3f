#pragma once

#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

struct wl_buffer;
struct wl_shm;

// One ARGB buffer in shared memory that Qt paints into and the compositor reads: a sealed
// memory file mapped once, its pool and buffer, all released with the object. The compositor
// holds it from attach until its release event; busy() tells.
class WaylandShmBuffer
{
public:
    // Invalid (null image) when the memory cannot be had.
    WaylandShmBuffer(wl_shm* shm, QSize size);
    ~WaylandShmBuffer();
    WaylandShmBuffer(const WaylandShmBuffer&) = delete;
    WaylandShmBuffer& operator=(const WaylandShmBuffer&) = delete;

    bool isValid() const { return m_buffer != nullptr; }
    QSize size() const { return m_image.size(); }
    // Premultiplied ARGB in the memory the compositor reads (WL_SHM_FORMAT_ARGB8888).
    QImage& image() { return m_image; }
    wl_buffer* buffer() const { return m_buffer; }

    bool busy() const { return m_busy; }
    // Before attaching: the compositor has it until it sends release.
    void markBusy() { m_busy = true; }
    // Called when the compositor gives the buffer back.
    void setReleaseHandler(std::function<void()> handler) { m_released = std::move(handler); }

private:
    static void onRelease(void* data, wl_buffer* buffer);

    void* m_memory = nullptr;
    size_t m_length = 0;
    wl_buffer* m_buffer = nullptr;
    QImage m_image;
    bool m_busy = false;
    std::function<void()> m_released;
};
