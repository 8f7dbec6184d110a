/*
 * Counts a time down each frame and writes it to a text through a pattern of zeros. Update moves
 * currentTime, and the final step stops the timer before raising its events, so a handler can
 * start it again.
 */
#include "engine/CountdownWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Text.h"
#include "engine/Time.h"

std::string CountdownWidget::FormatTime(float seconds, const std::string& pattern) {
    int whole = 0, decimals = 0;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.') afterPoint = true;
        if (c == '0') ++(afterPoint ? decimals : whole);
    }
    double scale = std::pow(10.0, decimals);
    // Rounded up at the shown precision; the small slack keeps 7.3 from reading 7.31 after float noise.
    double shown = std::ceil(std::max(0.0, static_cast<double>(seconds)) * scale - 1e-3) / scale;
    // Zero seconds rounds up to negative zero, which would print with a minus sign; this makes it
    // plain zero.
    shown = std::max(0.0, shown);
    // The width includes the point: "00.00" gives 5 with 2 decimals, so 7.3 reads "07.30".
    int width = whole + (decimals > 0 ? decimals + 1 : 0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.*f", width, decimals, shown);
    return buffer;
}

void CountdownWidget::Show(float seconds) {
    if (text) text->text = FormatTime(seconds, format);
}

void CountdownWidget::StartTimer() {
    m_Running = true;
    m_SinceRefresh = 0;
}

void CountdownWidget::StopTimer(bool resetText) {
    m_Running = false;
    // Only the text goes back; currentTime stays, so StartTimer resumes from where it stopped.
    if (resetText) Show(startValue);
}

void CountdownWidget::ResetTimer() {
    currentTime = startValue;
    m_SinceRefresh = 0;
    Refresh();
}

void CountdownWidget::Refresh() { Show(currentTime); }

void CountdownWidget::Update() {
    if (!m_Running) return;
    float step = Time::deltaTime() * speed;
    currentTime -= step;
    if (currentTime <= endValue) {
        currentTime = endValue;
        m_Running = false;
        Refresh();
        onRefresh.Invoke();
        onComplete.Invoke();
        return;
    }
    m_SinceRefresh += step;
    if (refreshRate <= 0 || m_SinceRefresh >= refreshRate) {
        // Carries the overshoot into the next interval: at a rate of 1, 1.25 leaves 0.25. The step
        // includes speed, so the rate is in counted seconds.
        m_SinceRefresh = refreshRate > 0 ? std::fmod(m_SinceRefresh, refreshRate) : 0;
        Refresh();
        onRefresh.Invoke();
    }
}
