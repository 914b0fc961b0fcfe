/*
 * Collects readable problem lines about the evolution forms and their upgrade prices, changing
 * nothing in the content. ValidateEvoForms looks at the forms one by one, then at the default
 * form, the branch chains and the shared gun; its helpers append to one Problems list, so the
 * lines come out in that order. An empty grid is reported alone, since the later checks would only
 * repeat that nothing is there. ValidateEvoUpgradeConfig stands apart and needs just the number of
 * rows.
 */
#include "meta/EvoContentCheck.h"

#include "items/ItemTypes.h"
#include "meta/Evolution.h"

#include <algorithm>
#include <map>
#include <set>

namespace EVO {

namespace {

std::string Cell(int X, int Y) {
    return "[" + std::to_string(X) + ", " + std::to_string(Y) + "]";
}

// Checks what can be judged from one form and its direct links. A finding does not end the checks,
// so a single form can add several lines.
void CheckForm(const FEvoForm& Form, const EvoFormsSO& Forms, const EvoCheckCatalogues& Catalogues,
               std::vector<std::string>& Problems) {
    const std::string Name = "form '" + Form.UID() + "'";
    auto Problem = [&](const std::string& Text) { Problems.push_back(Name + " " + Text); };
    if (Form.UID().empty()) {
        Problem("has an empty UID");
    }
    if (Form.Lvl < 0 || Form.EvoBranch < 0) {
        Problem("has cell " + Cell(Form.EvoBranch, Form.Lvl) + " outside the grid");
    }
    const int Rarity = static_cast<int>(Form.Unit.Rarity);
    // Accepts the values strictly between NONE and MYSTERY, so the order of the enum decides what
    // passes; a rarity added outside that span would be reported.
    if (Rarity <= static_cast<int>(Orb::ERarity::NONE) || Rarity >= static_cast<int>(Orb::ERarity::MYSTERY)) {
        Problem(std::string("has rarity ") + Orb::ToString(Form.Unit.Rarity) + ", not a form rarity");
    }
    // Row 0 alone must bring its own positive stats; forms in higher rows are not held to this.
    if (Form.Lvl == 0 && (Form.Unit.GetHP() <= 0 || Form.Unit.GetDamage() <= 0)) {
        Problem("is a base form without positive Stat/HP and Stat/DMG");
    }
    // An empty Next is the normal end of a chain, not a problem.
    if (!Form.Next.empty()) {
        const FEvoForm* Next = Forms.Get(Form.Next);
        if (!Next) {
            Problem("has Next '" + Form.Next + "' that is not a form");
        } else {
            if (Next->EvoBranch != Form.EvoBranch) {
                Problem("has Next '" + Next->UID() + "' in another branch (" +
                        std::to_string(Next->EvoBranch) + ")");
            }
            // Rows must rise but may skip: from row 1 a Next in row 3 passes, while one in row 1
            // or 0 is reported.
            if (Next->Lvl <= Form.Lvl) {
                Problem("has Next '" + Next->UID() + "' in row " + std::to_string(Next->Lvl) +
                        ", not above row " + std::to_string(Form.Lvl));
            }
        }
    }
    for (const auto& Effect : Form.Effects) {
        // The implementation is checked even without an effects catalogue, so one effect can
        // produce two lines.
        if (!Orb::EffectImpl::IsKnown(Effect.ImplUID)) {
            Problem("has effect '" + Effect.UID + "' with an unknown ImplUID '" + Effect.ImplUID + "'");
        }
        if (Catalogues.Effects && !Catalogues.Effects->Get(Effect.UID)) {
            Problem("has effect '" + Effect.UID + "' that is not in the effects catalogue");
        }
    }
    for (const auto& Skill : Form.Skills) {
        if (!Catalogues.Skills) {
            continue;
        }
        const bool bKnown = std::any_of(Catalogues.Skills->Skills.begin(), Catalogues.Skills->Skills.end(),
                                        [&](const Orb::FSkill& S) { return S.UID == Skill.UID; });
        if (!bKnown) {
            Problem("has skill '" + Skill.UID + "' that is not in the skills catalogue");
        }
    }
}

// Follows each branch from its base form and notes the forms it meets in Reached, which the final
// loop uses to find forms left off the chains.
void CheckChains(const EvoFormsSO& Forms, std::vector<std::string>& Problems) {
    const auto Size = Forms.GetEvoGridSize();
    std::set<std::string> Reached;
    for (int Branch = 0; Branch < Size.x; ++Branch) {
        const FEvoForm* Link = Forms.GetBaseFormForBranch(Branch);
        if (!Link) {
            Problems.push_back("branch " + std::to_string(Branch) + " has no base form in row 0");
            continue;
        }
        std::set<std::string> Seen;
        int Steps = 0;
        // The walk ends at a null link or at a UID already seen, so a loop cannot run forever. For
        // A -> B -> A, Link is A again on exit and the loop is reported at 'A'.
        while (Link && Seen.insert(Link->UID()).second) {
            Reached.insert(Link->UID());
            const FEvoForm* Next = Forms.GetNextForm(Link);
            // Steps grows only when a next form exists, so it counts links past the base, and a
            // chain of exactly MaxChainSteps links passes. Forms beyond the break never enter
            // Reached through this branch and may be reported below as well.
            if (Next && ++Steps > EvoFormsSO::MaxChainSteps) {
                Problems.push_back("branch " + std::to_string(Branch) + " chain is longer than " +
                                   std::to_string(EvoFormsSO::MaxChainSteps) + " links past its base");
                break;
            }
            Link = Next;
        }
        // After the break above, Link still points at a seen form; the Steps test keeps an
        // overlong chain from also being called a loop.
        if (Link && Seen.contains(Link->UID()) && Steps <= EvoFormsSO::MaxChainSteps) {
            Problems.push_back("branch " + std::to_string(Branch) + " chain loops back to '" + Link->UID() +
                               "'");
        }
    }
    for (const auto& Form : Forms.AllForms) {
        // Nameless forms already have their own line from CheckForm. Comparing addresses limits
        // this to the form that a lookup by UID finds, so a duplicate is not reported a second
        // time here.
        if (!Form.UID().empty() && !Reached.contains(Form.UID()) && Forms.Get(Form.UID()) == &Form) {
            Problems.push_back("form '" + Form.UID() + "' is not on its branch's chain");
        }
    }
}

void CheckGun(const EvoCheckCatalogues& Catalogues, std::vector<std::string>& Problems) {
    if (!Catalogues.Guns) {
        return;
    }
    const Orb::FGun* Gun = Catalogues.Guns->GetGun(Evolution::FormGunUID);
    if (!Gun || Gun->Shots.empty()) {
        Problems.push_back(std::string("gun '") + Evolution::FormGunUID +
                           "' of the forms is missing or has no shot");
        return;
    }
    if (!Catalogues.Projectiles) {
        return;
    }
    // Only the first shot is examined; front() relies on the empty check above.
    const Orb::FProjectile* Projectile = Catalogues.Projectiles->GetProjectile(Gun->Shots.front().BulletUID);
    if (!Projectile || Projectile->Damage == 0.f) {
        Problems.push_back(std::string("gun '") + Evolution::FormGunUID + "' first shot's projectile '" +
                           Gun->Shots.front().BulletUID + "' is missing or does no damage");
    }
}

} // namespace

std::vector<std::string> ValidateEvoForms(const EvoFormsSO& Forms, const EvoCheckCatalogues& Catalogues) {
    std::vector<std::string> Problems;
    if (Forms.AllForms.empty()) {
        Problems.push_back("has no forms");
        return Problems;
    }
    std::map<std::string, int> UIDs;
    std::map<std::pair<int, int>, std::string> Cells;
    for (const auto& Form : Forms.AllForms) {
        // Testing for exactly 2 gives one line per repeated UID, even when three or more forms
        // share it.
        if (++UIDs[Form.UID()] == 2) {
            Problems.push_back("form '" + Form.UID() + "' repeats an earlier form's UID");
        }
        // emplace keeps the first holder of a cell, so with a, b and c in one cell the lines name
        // a and b, then a and c.
        const auto [It, bNew] = Cells.emplace(std::make_pair(Form.EvoBranch, Form.Lvl), Form.UID());
        if (!bNew) {
            Problems.push_back("cell " + Cell(Form.EvoBranch, Form.Lvl) + " holds '" + It->second +
                               "' and '" + Form.UID() + "'");
        }
        CheckForm(Form, Forms, Catalogues, Problems);
    }
    const FEvoForm* Default = Forms.Get(std::string(Lumo::ItemUID::DefaultEvoForm));
    if (!Default || Default->EvoBranch != 0 || Default->Lvl != 0) {
        Problems.push_back("default form '" + std::string(Lumo::ItemUID::DefaultEvoForm) +
                           "' must be in cell [0, 0]");
    }
    CheckChains(Forms, Problems);
    CheckGun(Catalogues, Problems);
    return Problems;
}

std::vector<std::string> ValidateEvoUpgradeConfig(const EvoFormUpgradeConfigSO& Config, int LevelCount) {
    std::vector<std::string> Problems;
    // Too short a list is one problem, while extra entries are allowed. The sign is checked over
    // the whole list, including entries past LevelCount. Four entries for a grid of six rows read
    // "has 4 entries for 6 rows".
    auto CheckList = [&](const std::vector<float>& List, const char* Field, const char* Meaning) {
        if (static_cast<int>(List.size()) < LevelCount) {
            Problems.push_back(std::string(Field) + " has " + std::to_string(List.size()) + " entries for " +
                               std::to_string(LevelCount) + " rows; later rows would " + Meaning);
        }
        for (size_t i = 0; i < List.size(); ++i) {
            if (List[i] < 0.f) {
                Problems.push_back(std::string(Field) + "[" + std::to_string(i) + "] is negative");
            }
        }
    };
    CheckList(Config.AmountCoefsByEvoLevel, "AmountCoefsByEvoLevel", "need 1 card");
    CheckList(Config.CostCoefByEvoLevel, "CostCoefByEvoLevel", "cost nothing");
    if (Config.BaseSoftUpCost < 0 || Config.BaseHardUpCost < 0) {
        Problems.push_back("base costs must not be negative");
    }
    if (Config.EvoLevel_HardStartsFrom < 0) {
        Problems.push_back("EvoLevel_HardStartsFrom must not be negative");
    }
    const float Coefs[] = {Config.EvoGridLvlCoef_HP, Config.EvoGridLvlCoef_DMG, Config.EvoFormLvlCoef_HP,
                           Config.EvoFormLvlCoef_DMG};
    // One line covers the four coefficients, however many of them are negative.
    if (std::any_of(std::begin(Coefs), std::end(Coefs), [](float C) { return C < 0.f; })) {
        Problems.push_back("stat coefficients must not be negative");
    }
    return Problems;
}

} // namespace EVO
