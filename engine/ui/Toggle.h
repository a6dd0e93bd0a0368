#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

// An on/off switch: a click flips it. Its check mark graphic is drawn only while it is on.
class Toggle : public Selectable {
public:
    // Shown while on; may be empty.
    Ref<Graphic> graphic;
    // Called with the new state whenever it changes through SetIsOn or a click.
    UiEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const noexcept { return isOn_; }
    // Changes the state and tells onValueChanged when it really changes.
    void SetIsOn(bool on);
    // Changes the state without telling anyone.
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& event) override;

    template <class V>
    void Fields(V& v) {
        Selectable::Fields(v);
        v("isOn", isOn_);
        v("graphic", graphic);
        v("onValueChanged", onValueChanged);
    }

protected:
    void OnEnable() override;

private:
    void ShowMark();

    bool isOn_ = true;
};

}  // namespace engine
