/*
 * Calls getrandom until the buffer is full, since one call may deliver fewer bytes or be
 * interrupted by a signal.
 */
#include "net/SecureRandom.h"

#include <cerrno>
#include <sys/random.h>

bool FillSecureRandom(void* out, size_t length)
{
    auto* bytes = static_cast<unsigned char*>(out);
    size_t done = 0;
    while (done < length) {
        ssize_t n = getrandom(bytes + done, length - done, 0);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
