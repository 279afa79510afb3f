/*
 * Interns X atoms in two passes, sending every request before waiting for the first reply.
 */
#include "platform/linux/XcbAtoms.h"

#include "platform/linux/XcbReply.h"

#include <cstring>
#include <vector>

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    // Preset, because internAtoms() leaves the slot untouched when no reply comes.
    xcb_atom_t atom = XCB_ATOM_NONE;
    internAtoms(connection, &name, 1, &atom);
    return atom;
}

void internAtoms(
    xcb_connection_t* connection, const char* const* names, std::size_t count, xcb_atom_t* atoms)
{
    std::vector<xcb_intern_atom_cookie_t> cookies(count);
    for (std::size_t i = 0; i < count; ++i)
        cookies[i] = xcb_intern_atom(connection, 0, uint16_t(std::strlen(names[i])), names[i]);
    for (std::size_t i = 0; i < count; ++i) {
        if (auto reply = xcbReply(xcb_intern_atom_reply(connection, cookies[i], nullptr)))
            atoms[i] = reply->atom;
    }
}
