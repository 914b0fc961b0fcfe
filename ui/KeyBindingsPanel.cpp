/*
 * Builds the controls dialog and runs its rebinding. A tap on a key button calls BeginRebind,
 * which records the action and device in waiting_; Update then watches the input frames until a
 * press on that device arrives and hands it to Bind, which changes the key map, saves it and ends
 * the wait. The engine's two key maps are the only store of bindings, and Refresh redraws every
 * row from them, from waiting_ and from statusSid_, so each change of state has to be followed by
 * a Refresh, mostly through SetStatus.
 */
#include "ui/KeyBindingsPanel.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/GameObject.h"
#include "engine/ui/UI.h"
#include "services/Locale.h"
#include "services/LocaleText.h"
#include "ui/ButtonAnimation.h"
#include "ui/PopupFrame.h"

namespace Orb {

namespace {

using engine::Color;
using engine::InputAction;
using engine::Vec2;

// Anchors are fractions of the window (y up) and also the widgets' pivots; sizes in reference pixels.
struct Layout {
    Vec2 Window{960, 1640};
    float HeaderY = 0.86f;
    float FirstRowY = 0.795f;
    // A share of the window's height: 0.066 of 1640 is about 108, which leaves some 16 between key
    // buttons 92 high. A taller button or a smaller step makes the rows overlap.
    float RowStep = 0.066f;
    float ActionX = 0.05f;
    Vec2 ActionSize{320, 90};
    float ActionFont = 40;
    float KeysX = 0.6f;
    Vec2 KeysSize{270, 92};
    float PadX = 0.95f;
    Vec2 PadSize{230, 92};
    float KeyFont = 36;
    float HeaderFont = 36;
    float StatusY = 0.17f;
    Vec2 StatusSize{880, 100};
    float StatusFont = 38;
    float ResetY = 0.07f;
    Vec2 ResetSize{420, 110};
    float ResetFont = 42;
    Color Key{0.95f, 0.96f, 1.f, 1};
    Color KeyWaiting{1.f, 0.75f, 0.2f, 1};
    Color Header{0.7f, 0.72f, 0.8f, 1};
    Color StatusColor{1.f, 0.85f, 0.4f, 1};
    Color Close{0.72f, 0.18f, 0.2f, 1};
};
constexpr auto JsonFieldsOf(const Layout*) {
    using namespace ScreenLayout;
    using L = Layout;
    return Lumo::JsonFields::Record(
        "KeyBindings", Size("Window", &L::Window), Anchor("HeaderY", &L::HeaderY),
        Anchor("FirstRowY", &L::FirstRowY), Anchor("RowStep", &L::RowStep), Anchor("ActionX", &L::ActionX),
        Size("ActionSize", &L::ActionSize), Font("ActionFont", &L::ActionFont), Anchor("KeysX", &L::KeysX),
        Size("KeysSize", &L::KeysSize), Anchor("PadX", &L::PadX), Size("PadSize", &L::PadSize),
        Font("KeyFont", &L::KeyFont), Font("HeaderFont", &L::HeaderFont), Anchor("StatusY", &L::StatusY),
        Size("StatusSize", &L::StatusSize), Font("StatusFont", &L::StatusFont), Anchor("ResetY", &L::ResetY),
        Size("ResetSize", &L::ResetSize), Font("ResetFont", &L::ResetFont), Colour("Key", &L::Key),
        Colour("KeyWaiting", &L::KeyWaiting), Colour("Header", &L::Header),
        Colour("StatusColor", &L::StatusColor), Colour("Close", &L::Close));
}
constexpr const char* kScreen = "KeyBindings";
const Layout& Lay() {
    return ScreenLayout::Get<Layout>(kScreen);
}

// Gives null for a null button, a missing "Label" child or a child without a Text. Refresh relies
// on this to skip such buttons.
engine::Text* LabelOf(engine::Button* Button) {
    engine::GameObject* Label = Button ? Button->gameObject().transform().Find("Label") : nullptr;
    return Label ? Label->GetComponent<engine::Text>() : nullptr;
}

} // namespace

// The separator goes in only once there is text before it, so one key reads "W" and two read "W /
// Up".
std::string KeyBindingsPanel::KeysText(const std::vector<std::string>& Keys) {
    if (Keys.empty()) {
        return "-";
    }
    std::string Text;
    for (const std::string& Key : Keys) {
        Text += (Text.empty() ? "" : " / ") + Key;
    }
    return Text;
}

void KeyBindingsPanel::Open() {
    gameObject().SetActive(true);
    // Moved behind its siblings in order, so the dialog is drawn over the others under the same
    // parent.
    transform().SetAsLastSibling();
    Show();
}

// Every opening starts clean: no wait and no status line left from last time. The labels are
// redrawn because the bindings or the language may have changed while the dialog was off.
void KeyBindingsPanel::OnEnable() {
    waiting_.reset();
    statusSid_.clear();
    Refresh();
    if (Lumo::Locale* Loc = Lumo::Locale::I()) {
        languageChanged_ = Loc->OnLanguageChangedEvent.Add([this] { Refresh(); });
    }
}

// Ends the wait, so a key pressed after reopening is not taken for an old request. Dropping the
// connection keeps a hidden panel from redrawing, and OnEnable makes a new one.
void KeyBindingsPanel::OnDisable() {
    waiting_.reset();
    languageChanged_.Disconnect();
}

void KeyBindingsPanel::BeginRebind(InputAction Action, Device On) {
    if (On == Device::Controller && engine().input().gamepadsConnected <= 0) {
        // Also cancels a wait begun on another button, so the dialog does not go on listening
        // under the "no controller" message.
        waiting_.reset();
        SetStatus("SID_NO_CONTROLLER");
        return;
    }
    // The press that asked is not the answer: listen from the next frame.
    waiting_ = Waiting{Action, On, engine().time().frameCount + 1};
    SetStatus(On == Device::Keyboard ? "SID_PRESS_KEY" : "SID_PRESS_BUTTON");
}

void KeyBindingsPanel::Update() {
    // A tap in frame 100 sets FromFrame to 101, so whatever was pressed in frame 100 is passed
    // over.
    if (!waiting_ || engine().time().frameCount < waiting_->FromFrame) {
        return;
    }
    const engine::InputFrame& Frame = engine().input().Frame();
    if (waiting_->On == Device::Controller) {
        // Checked again in every frame of the wait, since the controller can be unplugged after
        // BeginRebind found it. Without this the dialog would wait for a press that cannot come.
        if (engine().input().gamepadsConnected <= 0) {
            engine::Log::Warning("The game controller went away while a button was being bound; the "
                                 "binding is unchanged",
                                 engine::InputActionName(waiting_->Action));
            waiting_.reset();
            SetStatus("SID_CONTROLLER_LOST");
            return;
        }
        // Only the awaited device is looked at: key presses are ignored here, and controller
        // buttons are ignored while a key is awaited. When several go down in one frame, the first
        // in the list is bound.
        if (!Frame.padDown.empty()) {
            Bind(waiting_->Action, Device::Controller, Frame.padDown.front());
        }
        return;
    }
    if (!Frame.keysDown.empty()) {
        Bind(waiting_->Action, Device::Keyboard, Frame.keysDown.front());
    }
}

// Binds a list of just this one key, so an action shown as "W / Up" has a single key afterwards.
// Each device has its own map, and the controller's is saved under its own preference key so that
// the two do not overwrite each other.
void KeyBindingsPanel::Bind(InputAction Action, Device On, const std::string& Key) {
    engine::Input& In = engine().input();
    if (On == Device::Keyboard) {
        In.keyMap.Bind(Action, {Key});
        In.keyMap.Save(engine().prefs());
    } else {
        In.padMap.Bind(Action, {Key});
        In.padMap.Save(engine().prefs(), engine::KeyMap::kPadPrefsKey);
    }
    engine::Log::Info("A key was bound", std::string(engine::InputActionName(Action)) + " = " + Key);
    // Cleared before SetStatus, whose Refresh would otherwise still draw "..." on the button just
    // bound.
    waiting_.reset();
    SetStatus("");
}

// Replaces both maps whole, saves them at once and cancels any wait, so a press that follows
// cannot change the restored keys.
void KeyBindingsPanel::ResetToDefaults() {
    engine::Input& In = engine().input();
    In.keyMap = engine::KeyMap();
    In.padMap = engine::KeyMap::ControllerDefaults();
    In.keyMap.Save(engine().prefs());
    In.padMap.Save(engine().prefs(), engine::KeyMap::kPadPrefsKey);
    waiting_.reset();
    SetStatus("");
}

// Keeps the text's key and not the translated text, so a change of language can translate the line
// again. An empty key clears the line.
void KeyBindingsPanel::SetStatus(const std::string& Sid) {
    statusSid_ = Sid;
    Refresh();
}

void KeyBindingsPanel::Refresh() {
    const engine::Input& In = engine().input();
    // Redraws all rows and not just the changed one, because binding a key may take it off another
    // action.
    for (const Row& R : Rows) {
        for (const Device On : {Device::Keyboard, Device::Controller}) {
            engine::Button* Button = (On == Device::Keyboard ? R.Keys : R.Pad).Get();
            engine::Text* Label = LabelOf(Button);
            if (!Label) {
                continue;
            }
            const bool bWaiting = waiting_ && waiting_->Action == R.Action && waiting_->On == On;
            const engine::KeyMap& Map = On == Device::Keyboard ? In.keyMap : In.padMap;
            Label->text = bWaiting ? "..." : KeysText(Map.Keys(R.Action));
            Button->gameObject().GetComponent<engine::Image>()->color =
                bWaiting ? Lay().KeyWaiting : Lay().Key;
        }
    }
    if (engine::Text* S = Status.Get()) {
        S->text = statusSid_.empty() ? std::string() : Lumo::Locale::GetText(statusSid_);
    }
}

KeyBindingsPanel* KeyBindingsPanel::Create(engine::GameObject* parent) {
    using namespace engine;
    Lumo::PopupFrame frame = Lumo::BuildPopupFrame(parent, "KeyBindingsPanel", Lay().Window, "SID_CONTROLS");
    Lumo::LocaleText::Attach(frame.Title);
    frame.CloseButton->gameObject().GetComponent<engine::Image>()->color = Lay().Close;
    auto* panel = frame.Root->AddComponent<KeyBindingsPanel>();
    Lumo::WirePopup(*panel, frame);
    // Closing only hides the dialog, so Open can bring the same object back.
    panel->DeleteOnClose = false;
    // The click handlers capture this reference and check it, since a click must do nothing once
    // the panel is gone.
    auto self = panel->SelfRef<KeyBindingsPanel>();

    // Refresh does not touch the headers, so each gets its key as text and is then handed to
    // LocaleText. The row labels and the reset button are done the same way.
    auto header = [&frame](const char* name, const char* sid, float x, Vec2 size) {
        Text* t = CreateText(name, frame.Window, sid, Lay().HeaderFont);
        t->color = Lay().Header;
        t->bold = true;
        t->gameObject().GetComponent<RectTransform>()->Place({x, Lay().HeaderY}, size);
        Lumo::LocaleText::Attach(t);
    };
    header("KeyboardHeader", "SID_KEYBOARD", Lay().KeysX, Lay().KeysSize);
    header("ControllerHeader", "SID_CONTROLLER", Lay().PadX, Lay().PadSize);

    for (int i = 0; i < kInputActionCount; ++i) {
        const auto action = static_cast<InputAction>(i);
        const std::string name = InputActionName(action);
        // Rows run downwards in the order of the enum: with the defaults, action 0 sits at 0.795
        // and action 2 at 0.795 - 0.132 = 0.663. A new action adds a row by itself, but the list
        // must stay above the status line at 0.17.
        const float y = Lay().FirstRowY - Lay().RowStep * static_cast<float>(i);
        Text* label = CreateText(name + "Label", frame.Window, "SID_ACTION_" + name, Lay().ActionFont);
        label->alignment = TextAnchor::MiddleLeft;
        label->gameObject().GetComponent<RectTransform>()->Place({Lay().ActionX, y}, Lay().ActionSize);
        Lumo::LocaleText::Attach(label);

        Row row{action, {}, {}};
        for (const Device on : {Device::Keyboard, Device::Controller}) {
            const bool keys = on == Device::Keyboard;
            Button* b =
                CreateButton(name + (keys ? "Keys" : "Pad"), frame.Window, "",
                             {keys ? Lay().KeysX : Lay().PadX, y}, keys ? Lay().KeysSize : Lay().PadSize);
            LabelOf(b)->fontSize = Lay().KeyFont;
            b->gameObject().AddComponent<Lumo::ButtonAnimation>();
            panel->clicks_.push_back(b->onClick.Add([self, action, on] {
                if (KeyBindingsPanel* p = self.Get()) {
                    p->BeginRebind(action, on);
                }
            }));
            (keys ? row.Keys : row.Pad) = MakeRef(b);
        }
        panel->Rows.push_back(row);
    }

    Text* status = CreateText("Status", frame.Window, "", Lay().StatusFont);
    status->color = Lay().StatusColor;
    status->gameObject().GetComponent<RectTransform>()->Place({0.5f, Lay().StatusY}, Lay().StatusSize);
    panel->Status = MakeRef(status);

    Button* reset =
        CreateButton("ResetButton", frame.Window, "SID_RESET_KEYS", {0.5f, Lay().ResetY}, Lay().ResetSize);
    LabelOf(reset)->fontSize = Lay().ResetFont;
    LabelOf(reset)->bold = true;
    Lumo::LocaleText::Attach(LabelOf(reset));
    reset->gameObject().AddComponent<Lumo::ButtonAnimation>();
    panel->ResetButton = MakeRef(reset);
    panel->clicks_.push_back(reset->onClick.Add([self] {
        if (KeyBindingsPanel* p = self.Get()) {
            p->ResetToDefaults();
        }
    }));
    return panel;
}

ScreenLayout::Entry KeyBindingsPanel::LayoutFile() {
    return ScreenLayout::EntryOf<Layout>(kScreen);
}

} // namespace Orb
