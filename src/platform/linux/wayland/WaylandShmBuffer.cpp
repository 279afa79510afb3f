#include "platform/linux/wayland/WaylandShmBuffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace {

// Closes the descriptor when the buffer no longer needs it: the pool keeps its own mapping.
struct FileDescriptor
{
    explicit FileDescriptor(int fd)
        : fd(fd)
    { }
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int fd;
};

} // namespace

WaylandShmBuffer::WaylandShmBuffer(wl_shm* shm, QSize size)
{
    if (!shm || size.isEmpty())
        return;
    const int stride = size.width() * 4;
    m_length = size_t(stride) * size_t(size.height());
    const FileDescriptor file(::memfd_create("orvex-ring", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    if (file.fd < 0 || ::ftruncate(file.fd, off_t(m_length)) != 0)
        return;
    // The compositor may rely on the size never shrinking under it.
    ::fcntl(file.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_SEAL);
    m_memory = ::mmap(nullptr, m_length, PROT_READ | PROT_WRITE, MAP_SHARED, file.fd, 0);
    if (m_memory == MAP_FAILED) {
        m_memory = nullptr;
        return;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm, file.fd, int32_t(m_length));
    m_buffer = wl_shm_pool_create_buffer(
        pool, 0, size.width(), size.height(), stride, WL_SHM_FORMAT_ARGB8888);
    // The buffer keeps the pool's memory; the pool object itself is not needed again.
    wl_shm_pool_destroy(pool);
    static const wl_buffer_listener listener { &WaylandShmBuffer::onRelease };
    wl_buffer_add_listener(m_buffer, &listener, this);
    m_image = QImage(static_cast<uchar*>(m_memory), size.width(), size.height(), stride,
        QImage::Format_ARGB32_Premultiplied);
}

WaylandShmBuffer::~WaylandShmBuffer()
{
    m_image = QImage();
    if (m_buffer)
        wl_buffer_destroy(m_buffer);
    if (m_memory)
        ::munmap(m_memory, m_length);
}

void WaylandShmBuffer::onRelease(void* data, wl_buffer*)
{
    auto* self = static_cast<WaylandShmBuffer*>(data);
    self->m_busy = false;
    if (self->m_released)
        self->m_released();
}
