#pragma once

// The program's operator new and delete over malloc and free, each calling a
// hook the benchmark defines: for benchmarks that count what the heap gives
// and takes back. It defines the replacements, so one file of a benchmark
// program includes it, and only one.
#include <cstddef>
#include <cstdlib>
#include <new>

// Every block operator new gives, and every block operator delete is given
// (never null) just before it is freed.
void OnHeapTaken(void* block);
void OnHeapGiven(void* block);

// GCC takes the pairing of this new with free for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(size_t size)
{
    void* block = std::malloc(size ? size : 1);
    if (!block)
        throw std::bad_alloc();
    OnHeapTaken(block);
    return block;
}

void operator delete(void* block) noexcept
{
    if (!block)
        return;
    OnHeapGiven(block);
    std::free(block);
}

void operator delete(void* block, size_t) noexcept
{
    operator delete(block);
}

// std::stable_sort's buffer comes from the nothrow form and goes back
// through the plain delete above: both forms must be ours (a sanitizer's new
// with our free is a mismatch it stops the program for).
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    void* block = std::malloc(size ? size : 1);
    if (block)
        OnHeapTaken(block);
    return block;
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    operator delete(block);
}
