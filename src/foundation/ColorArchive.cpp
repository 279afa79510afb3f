#include "foundation/ColorArchive.h"

// Placeholder until the typedstream reader and writer land.
std::optional<QColor> ColorArchive::decode(const QByteArray&) { return std::nullopt; }

QByteArray ColorArchive::encode(const QColor&) { return {}; }
