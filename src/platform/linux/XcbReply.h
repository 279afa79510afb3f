#pragma once

#include <cstdlib>
#include <memory>

// Replies, errors and events from xcb are malloc'ed and are the receiver's to free.
struct XcbFree
{
    void operator()(void* memory) const { std::free(memory); }
};
template<class T> using XcbReply = std::unique_ptr<T, XcbFree>;

// Takes what an xcb call answered; a null answer stays null.
template<class T> XcbReply<T> xcbReply(T* raw)
{
    return XcbReply<T>(raw);
}
