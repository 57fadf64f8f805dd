#include "graphics/display/ImageInput.h"

#include <cstring>

uint32_t ImageInput::ReadLE(int bytes)
{
    uint8_t raw[4] = { 0, 0, 0, 0 };
    if (bytes < 1 || bytes > 4)
        return 0;
    Read(raw, static_cast<size_t>(bytes));
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | raw[i];
    return value;
}

size_t MemoryImageInput::Read(void* buffer, size_t size)
{
    size_t available = m_position < m_size ? m_size - m_position : 0;
    size_t n = size < available ? size : available;
    if (n > 0)
        std::memcpy(buffer, m_data + m_position, n);
    m_position += n;
    if (n < size)
        m_atEnd = true;
    return n;
}

int MemoryImageInput::GetChar()
{
    if (m_position >= m_size) {
        m_atEnd = true;
        return -1;
    }
    return m_data[m_position++];
}

bool MemoryImageInput::Seek(int64_t offset, int whence)
{
    int64_t base = 0;
    if (whence == 1)
        base = static_cast<int64_t>(m_position);
    else if (whence == 2)
        base = static_cast<int64_t>(m_size);
    else if (whence != 0)
        return false;
    // Guard the addition itself: offsets come from file headers.
    if ((offset > 0 && base > INT64_MAX - offset) || base + offset < 0)
        return false;
    m_position = static_cast<size_t>(base + offset);
    m_atEnd = false;
    return true;
}
