#pragma once

#include <QtGlobal>

#include <limits>

// "No position": the largest signed 64-bit value.
inline constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
