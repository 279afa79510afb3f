#pragma once

#include <cstddef>
#include <xcb/xcb.h>

// The atom of a name, interned if need be; XCB_ATOM_NONE when the server gives none.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Interns count names with one round trip; an atom the server gives none for stays as it was.
void internAtoms(
    xcb_connection_t* connection, const char* const* names, std::size_t count, xcb_atom_t* atoms);
