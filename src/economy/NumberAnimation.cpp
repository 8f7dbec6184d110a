/*
 * Formats whole numbers for labels and counts a label from an old value to a new one. AnimNumber
 * hands the count to a tween whose callbacks write the text and the font size, while AddNumber and
 * UpdateText start the CountText routine, which steps, writes, pulses and waits until the target
 * is reached. Both styles share the grouping locale, but only the stepped one obeys NumberFormat,
 * CountFPS and Duration.
 */
#include "economy/NumberAnimation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <memory>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Tweens.h"

namespace {

// Digits in groups of three, separated by commas: for locales that do not group at all.
class GroupedThousands : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

const std::locale& NumberLocale() {
    // Built on the first call and kept, so a later change of the device's locale is not picked up.
    static const std::locale locale = [] {
        std::locale device;
        try {
            device = std::locale("");
        } catch (const std::exception&) {
            // std::locale("") throws when the environment names a locale that is not installed;
            // the classic one then stands in and gets its grouping below.
            device = std::locale::classic();
        }
        if (!std::use_facet<std::numpunct<char>>(device).grouping().empty()) return device;
        // The new locale owns the facet and deletes it with its last copy.
        return std::locale(device, new GroupedThousands);
    }();
    return locale;
}

// Whether the label is still there: counts and tweens outlive nothing they write to.
std::weak_ptr<const void> LifeOf(Text* label) {
    // An empty weak_ptr already counts as expired, so a missing label reads the same as a
    // destroyed one.
    return label && label->gameObject() ? label->gameObject()->LifeToken() : std::weak_ptr<const void>{};
}

}  // namespace

std::string NumberAnimation::FormatNumber(long long value) { return fmt::format(NumberLocale(), "{:L}", value); }

std::string NumberAnimation::FormatCount(int value) const {
    int fractionDigits = 0;
    // "N2" gives two fraction digits and "N12" is cut to nine; "N" alone, or any other letter,
    // gives a whole number.
    if (NumberFormat.size() > 1 && (NumberFormat[0] == 'N' || NumberFormat[0] == 'n'))
        fractionDigits = std::clamp(std::atoi(NumberFormat.c_str() + 1), 0, 9);
    if (fractionDigits == 0) return FormatNumber(value);
    return fmt::format(NumberLocale(), "{:.{}Lf}", static_cast<double>(value), fractionDigits);
}

void NumberAnimation::AnimNumber(int oldValue, int newValue, Text* p_TextObject, float defaultFont) {
    if (!p_TextObject) return;
    // Shared by the callbacks, because the tween goes on counting after this call has returned.
    auto value = std::make_shared<int>(oldValue);
    Text* label = p_TextObject;
    auto tween = Tweens::ToInt([value] { return *value; }, [value](int v) { *value = v; }, newValue, TWEEN_SECONDS);
    tween->SetLink(label)
        .OnStart([label, defaultFont] { label->fontSize = defaultFont + FONT_PULSE; })
        .OnUpdate([label, value] { label->SetText(*value == 0 ? "0" : FormatNumber(*value)); })
        .OnComplete([label, defaultFont] { label->fontSize = defaultFont; });
}

void NumberAnimation::AddNumber(int oldValue, int newValue, Text* p_TextObject) {
    StartRoutine(CountText(oldValue, newValue, p_TextObject));
}

void NumberAnimation::UpdateText(int oldValue, int newValue, Text* p_TextObject) {
    StartRoutine(CountText(oldValue, newValue, p_TextObject));
}

int NumberAnimation::StepAmount(int oldValue, int newValue, float duration, int countFps) {
    // From 0 to 100 in 1 second at 30 steps the exact step is 3.33, taken as 4, so the count ends
    // after 25 steps. Rounding away from zero keeps the step from being 0 while the values differ,
    // which would leave CountText looping forever.
    const double exact = static_cast<double>(newValue - oldValue) / (static_cast<double>(duration) * countFps);
    return static_cast<int>(exact >= 0 ? std::ceil(exact) : std::floor(exact));
}

Routine NumberAnimation::CountText(int oldValue, int newValue, Text* p_TextObject) {
    if (oldValue == newValue || !p_TextObject || CountFPS <= 0) co_return;
    const WaitSeconds wait{1.f / CountFPS};
    // Taken while the label is known to exist: it may be destroyed during any wait, so the token
    // is checked before each write.
    const std::weak_ptr<const void> alive = LifeOf(p_TextObject);
    const int stepAmount = StepAmount(oldValue, newValue, Duration, CountFPS);
    int previousValue = oldValue;
    const bool up = oldValue < newValue;
    do {
        // The last step is cut to the target: from 0 to 70 by 3, the count passes 69 and shows 70,
        // not 72.
        previousValue = up ? std::min(previousValue + stepAmount, newValue) : std::max(previousValue + stepAmount, newValue);
        if (alive.expired()) co_return;
        p_TextObject->SetText(FormatCount(previousValue));
        CountEffect(p_TextObject);
        co_await wait;
    } while (up ? previousValue < newValue : previousValue > newValue);
}

void NumberAnimation::CountEffect(Text* p_TextObject) {
    if (!p_TextObject || CountFPS <= 0) return;
    Transform& t = p_TextObject->transform();
    // The pulse lasts as long as one step's wait, then the scale snaps to one, whatever it was
    // before.
    Tweens::Scale(t, Vector3::One() * COUNT_PULSE_SCALE, 1.f / CountFPS)->OnComplete([&t] {
        Tweens::Scale(t, Vector3::One(), 0);
    });
}
