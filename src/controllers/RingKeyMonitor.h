#pragma once

#include <QObject>

#include <vector>

class RingCore;

// The rings' one application-wide key filter, installed while any ring is shown. A shown ring
// is added and a hidden one taken away; a key press in the window of any ring goes to the
// ring added last, the one in front (a collection ring over the main one), so that which ring
// acts never depends on the order Qt calls filters in. Keys of other windows go to it as well,
// marked as such: it passes them on.
class RingKeyMonitor : public QObject
{
    Q_OBJECT
public:
    static RingKeyMonitor& instance();

    void add(RingCore& ring);
    void remove(RingCore& ring);
    bool contains(const RingCore& ring) const;
    // The ring keys go to; none while no ring is shown.
    RingCore* front() const { return m_rings.empty() ? nullptr : m_rings.back(); }
    // Whether the filter is installed on the application.
    bool installed() const { return m_installed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RingKeyMonitor() = default;

    std::vector<RingCore*> m_rings;
    bool m_installed = false;
};
