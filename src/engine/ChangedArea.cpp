/*
 * Keeps the changed boxes apart and few by merging them, at the price of covering some unchanged
 * pixels.
 */
#include "engine/ChangedArea.h"

void ChangedArea::Add(PixelBox box) {
    box = box.Within(m_Output);
    if (box.Empty()) return;
    Join(box);
    while (m_Boxes.size() > MOST) {
        size_t a = 0, b = 1;
        long long least = -1;
        for (size_t i = 0; i < m_Boxes.size(); ++i)
            for (size_t j = i + 1; j < m_Boxes.size(); ++j) {
                // The unchanged area a merge would take in: 10 by 10 boxes at x 0 and x 20 span
                // 300 pixels, so 100 are added.
                const long long added =
                    m_Boxes[i].Around(m_Boxes[j]).Pixels() - m_Boxes[i].Pixels() - m_Boxes[j].Pixels();
                if (least < 0 || added < least) least = added, a = i, b = j;
            }
        const PixelBox joined = m_Boxes[a].Around(m_Boxes[b]);
        // b is larger than a, so erasing it first leaves index a valid.
        m_Boxes.erase(m_Boxes.begin() + static_cast<std::ptrdiff_t>(b));
        m_Boxes.erase(m_Boxes.begin() + static_cast<std::ptrdiff_t>(a));
        Join(joined);
    }
}

void ChangedArea::Join(PixelBox box) {
    for (size_t i = 0; i < m_Boxes.size();) {
        if (!m_Boxes[i].Meets(box)) {
            ++i;
            continue;
        }
        box = box.Around(m_Boxes[i]);
        m_Boxes.erase(m_Boxes.begin() + static_cast<std::ptrdiff_t>(i));
        i = 0;  // the larger box may now meet one already passed
    }
    m_Boxes.push_back(box);
}

long long ChangedArea::Pixels() const {
    long long n = 0;
    for (const PixelBox& b : m_Boxes) n += b.Pixels();
    return n;
}
