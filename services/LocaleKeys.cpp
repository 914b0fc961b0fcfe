/*
 * Lists the localization keys the game needs a text for, from two sides. LocaleCodeKeys gives
 * complete keys: a written-out list plus families put together from a prefix and a name or number.
 * LocaleContentKeySources gives no keys but describes where content files hold the UIDs from which
 * keys are formed, and with which prefix. Both build their list on the first call and return a
 * reference to the same constant vector from then on.
 */
#include "services/LocaleKeys.h"

#include "engine/input/KeyMap.h"
#include "services/LocaleTable.h"

namespace Lumo {

const std::vector<std::string>& LocaleCodeKeys() {
    // The lambda runs once, on the first call, and C++ makes that initialisation thread-safe. The
    // vector then lives until the program ends, so callers may keep the reference.
    static const std::vector<std::string> Keys = [] {
        // Keys written out here follow nothing else by themselves: a new text used in code needs
        // its key added, and so does a new rarity, since the "SID_ITEM_" names are not formed in a
        // loop.
        std::vector<std::string> K = {
            // Timer units (TimerFormat) and the rate-us panel.
            "SID_TIME_FORMAT", "SID_RATE_US_TITLE", "SID_RATE_US_QUESTION", "SID_RATE_US_YES",
            "SID_RATE_US_NO",
            // Terms panel.
            "SID_TERMS_TITLE", "SID_TERMS_TEXT", "SID_TERMS", "SID_PRIVACY", "SID_ACCEPT",
            // Lobby.
            "SID_PLAY", "SID_NO_ADS", "SID_SEARCHING", "SID_SEARCHING_PLAYERS", "SID_CANCEL",
            "SID_QUICK_MATCH", "SID_ARCADE", "SID_BOSS_DUEL", "SID_BATTLE", "SID_SOFT", "SID_HARD",
            "SID_RATING", "SID_LEVEL", "SID_NOT_OWNED", "SID_HP", "SID_DMG",
            // Battle HUD and the skill choice.
            "SID_LVL", "SID_KILLS", "SID_ALIVE", "SID_SAFE_AREA", "SID_DANGER_ZONE", "SID_SELECT",
            "SID_ADD_SKILL", "SID_ADD_MORE_SKILLS", "SID_UNSELECTED_SKILLS_AMOUNT", "SID_CHOOSE_SKILL",
            "SID_HEAL", "SID_HP_RESTORE", "SID_AUTO_FIRE", "SID_FIRE", "SID_KILLED", "SID_YOU", "SID_PLACE",
            // Loot boxes, shop and sales.
            "SID_OPENING", "SID_OPENS_IN", "SID_POSSIBLE_REWARDS", "SID_FREE", "SID_BUY", "SID_FOREVER",
            "SID_ENDS_IN", "SID_CLAIMED", "SID_YOU_HAVE", "SID_PROFIT", "SID_UPGRADE", "SID_SELECTED",
            "SID_OPEN", "SID_OPEN_NOW", "SID_OPEN_AD", "SID_OPENING_LIMIT", "SID_SPEED_UP", "SID_SLOTS_FULL",
            "SID_LATER", "SID_LOSE_IT", "SID_DOUBLE", "SID_COLLECT", "SID_COMING_SOON", "SID_NO_RES",
            "SID_NEW_REWARD",
            // End of a battle: the end screen and the revive offer.
            "SID_DEFEAT", "SID_DOUBLE_REWARD", "SID_HOME", "SID_NO_THANKS", "SID_REVIVE_AD",
            "SID_REVIVE_TITLE", "SID_VICTORY", "SID_SMALL_SHOP_TITLE", "SID_PURCHASE_PENDING",
            "SID_PAYMENT_PENDING", "SID_UNAVAILABLE", "SID_SHOP", "SID_DAILY_DEALS", "SID_VIEW",
            "SID_LOBBY_SHOP", "SID_PURCHASE_FAILED",
            // Modes, tasks and progress.
            "SID_START", "SID_TRAIN", "SID_FIND", "SID_BEST", "SID_BOSS", "SID_COMPLETED", "SID_COMPLETE_CH",
            "SID_ALL_COMPLETE", "SID_BATTLES_SHORT", "SID_NEW_CHAPTER", "SID_NEW_DIFF", "SID_PLAY_MORE",
            "SID_STAGE", "SID_STAGE_CLEARED", "SID_STAGE_TITLE", "SID_NEXT_STAGE", "SID_CHAPTER_N",
            "SID_LOCKED", "SID_UPDATE_IN", "SID_TASKS", "SID_TASKS_ROAD", "SID_REFRESH", "SID_LOBBY_TASKS",
            // The form inventory and the rating road.
            "SID_FORMS", "SID_TAP_TO_MODIFY", "SID_STATS", "SID_STAT_BATTLES", "SID_STAT_WINS",
            "SID_STAT_KILLS", "SID_STAT_DOUBLE_KILLS", "SID_STAT_TRIPLE_KILLS", "SID_MORE_FORMS_SOON",
            "SID_FIND_IN_BOXES", "SID_RATING_ROAD", "SID_CLAIM", "SID_LOBBY_INVENTORY", "SID_LOBBY_ROAD",
            // Settings, the controls and the message panels.
            "SID_SETTINGS", "SID_SOUND", "SID_MUSIC", "SID_VIBRATION", "SID_SHOW_FPS", "SID_LANGUAGE",
            "SID_CONTROLS", "SID_LEAVE_BATTLE", "SID_KEYBOARD", "SID_CONTROLLER", "SID_PRESS_KEY",
            "SID_PRESS_BUTTON", "SID_NO_CONTROLLER", "SID_CONTROLLER_LOST", "SID_RESET_KEYS",
            "SID_AD_ERROR_TITLE", "SID_AD_ERROR_TEXT", "SID_AD_ERROR_WAITING", "SID_ADSFREE",
            "SID_NO_INTERNET", "SID_ERROR", "SID_NO_LEVELS",
            // Rarity names ("SID_ITEM_" + rarity).
            "SID_ITEM_COMMON", "SID_ITEM_UNCOMMON", "SID_ITEM_RARE", "SID_ITEM_EPIC", "SID_ITEM_LEGENDARY"};
        // Each name gives two keys, sixteen in all: "DAY1" becomes "SID_NOTIF_DAY1_T" and
        // "SID_NOTIF_DAY1_D".
        for (const char* Notif : {"8HOURS", "CHEST_ANY", "CHEST", "DAY1", "DAY2", "DAY3", "DAY7", "TASKS"}) {
            K.push_back(std::string("SID_NOTIF_") + Notif + "_T");
            K.push_back(std::string("SID_NOTIF_") + Notif + "_D");
        }
        // The settings' language buttons and the controls' action names.
        for (int L = 0; L < static_cast<int>(Lang::NUM); ++L) {
            // The cast relies on the Lang values running from 0 up to NUM without gaps. A language
            // added before NUM then gets its key with no change here, but its LangName becomes
            // part of the key, so renaming it renames the key.
            K.push_back(std::string("SID_LANG_") + LangName(static_cast<Lang>(L)));
        }
        for (int A = 0; A < engine::kInputActionCount; ++A) {
            // The same holds for InputActionName: the name is part of the key, and the language
            // tables have to follow when it changes.
            K.push_back(std::string("SID_ACTION_") +
                        engine::InputActionName(static_cast<engine::InputAction>(A)));
        }
        K.push_back("SID_CHOOSE_MODE"); // the mode choice's title
        K.push_back("SID_YOUR_NAME");   // the name editor's title
        // Both ends are included, giving "SID_KILL_STREAK_2" to "SID_KILL_STREAK_5"; a longer
        // streak with its own text needs a higher limit.
        for (int Streak = 2; Streak <= 5; ++Streak) {
            K.push_back("SID_KILL_STREAK_" + std::to_string(Streak));
        }
        return K;
    }();
    return Keys;
}

// Each row names a content file, the list in it, the path to the UID within an entry and the key's
// prefix. A UID "X" under AllSales stands for "SID_SALE_X".
const std::vector<LocaleKeySource>& LocaleContentKeySources() {
    // Forms and boxes share the bare "SID_" prefix, with each other and with the keys above. A box
    // with the UID "SHOP" would land on "SID_SHOP" and share its text, so these UIDs have to
    // differ from the names already used. "Unit/UID" reaches one level down, because a form's UID
    // sits inside its Unit.
    static const std::vector<LocaleKeySource> Sources = {
        {"AllSkills.json", "Skills", "UID", "SID_SKILL_"},        // skill card titles and descriptions
        {"EvolutionConfig.json", "AllForms", "Unit/UID", "SID_"}, // form names
        {"LootBoxes.json", "LootBoxes", "UID", "SID_"},           // box names
        {"AllSales.json", "AllSales", "UID", "SID_SALE_"},        // offer titles
        {"AllTasks.json", "AllTasks", "UID", "SID_TASK_"},        // daily task texts
    };
    return Sources;
}

} // namespace Lumo
