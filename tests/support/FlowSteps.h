#pragma once
// The steps of the start-up flow that many tests walk through.

namespace Orb::test {

class TestWorld;

// The terms panel is up and has finished its show animation.
bool TermsPanelReady();
// The lobby has started and uncovered itself.
bool LobbyReady();
// From a running battle back to the lobby as a player: declines any revive offer, waits for the end
// screen's count-up and presses home. False when it got stuck.
bool FinishBattle(TestWorld& world, double maxSeconds = 240.0);
// From StartGame to the lobby: accepts the terms when they are asked for. False when it got stuck.
bool ReachLobby(TestWorld& world, double maxSeconds = 20.0);

} // namespace Orb::test
