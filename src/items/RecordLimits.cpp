#include "items/RecordLimits.h"

#include <QVariantList>

#include <utility>
#include <vector>

bool RecordLimits::fits(const QVariantMap& record)
{
    // Without recursion, stopping as soon as a limit is passed.
    qsizetype entries = 0;
    std::vector<std::pair<QVariant, int>> pending { { QVariant(record), 1 } };
    while (!pending.empty()) {
        const auto [value, depth] = std::move(pending.back());
        pending.pop_back();
        if (depth > kMaxDepth)
            return false;
        if (value.typeId() == QMetaType::QVariantMap) {
            const QVariantMap map = value.toMap();
            entries += 2 * map.size();
            if (entries > kMaxEntries)
                return false;
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                pending.emplace_back(it.value(), depth + 1);
        } else if (value.typeId() == QMetaType::QVariantList) {
            const QVariantList list = value.toList();
            entries += list.size();
            if (entries > kMaxEntries)
                return false;
            for (const QVariant& item : list)
                pending.emplace_back(item, depth + 1);
        }
    }
    return true;
}
