/*
 * Keeps big counters in a map keyed by UID and announces each change made through Add or Remove.
 * Both follow one path: copy the argument, change the stored number, then raise the event with
 * copies. Assignment replaces the numbers without raising it.
 */
#include "items/BigNumStore.h"

#include "engine/core/Log.h"

#include <utility>

namespace Lumo {

BigNumStore& BigNumStore::operator=(const BigNumStore& Other) {
    if (this != &Other) {
        BigData = Other.BigData;
    }
    return *this;
}

BigNumStore& BigNumStore::operator=(BigNumStore&& Other) noexcept {
    if (this != &Other) {
        BigData = std::move(Other.BigData);
    }
    return *this;
}

BigNum BigNumStore::Get(std::string_view UID) const {
    if (!UID.empty()) {
        const auto It = BigData.find(std::string(UID));
        if (It != BigData.end()) {
            return It->second;
        }
    }
    return BigNum(std::string(UID), 0);
}

bool BigNumStore::Add(const BigNum& AddMe) {
    if (AddMe.UID.empty()) {
        return false;
    }
    // Copy first: AddMe may be the stored number itself.
    const BigNum Delta = AddMe;
    auto It = BigData.find(Delta.UID);
    if (It != BigData.end()) {
        It->second.Amount += Delta.Amount;
    } else {
        It = BigData.emplace(Delta.UID, Delta).first;
    }
    // Subscribers get a copy, so one that changes the store during the event cannot alter what
    // later subscribers see.
    const BigNum Current = It->second;
    EventOnBigNumChange.Invoke(Current, Delta);
    return true;
}

bool BigNumStore::Remove(const BigNum& RemoveMe) {
    // The dictionary always exists here, so an unknown UID is reported even before the first Add.
    if (RemoveMe.UID.empty()) {
        return false;
    }
    const BigNum Delta = RemoveMe;
    const auto It = BigData.find(Delta.UID);
    if (It == BigData.end()) {
        engine::Log::Error("Unable remove BigNum -> there is no such number!", Delta.UID);
        return false;
    }
    // No balance check is made: 3 minus 5 stores -2. Callers that need enough to pay ask Has
    // first.
    It->second.Amount -= Delta.Amount;
    const BigNum Current = It->second;
    EventOnBigNumChange.Invoke(Current, Delta);
    return true;
}

bool BigNumStore::Has(const BigNum& Num) const {
    const auto It = BigData.find(Num.UID);
    return It != BigData.end() && It->second.Amount >= Num.Amount;
}

void AfterFieldsRead(BigNumStore& S) {
    // A record whose UID differs from its key would otherwise send a later Add or Remove of that
    // number to another entry.
    for (auto& [UID, N] : S.BigData) {
        N.UID = UID;
    }
}

} // namespace Lumo
