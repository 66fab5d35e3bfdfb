#pragma once

#include <chrono>

/// The player's stars, which live in the protected store alone.
namespace marvek::LocalUserR {

int GetR();

/// Negative for a purchase. The balance may go below 0.
void UpdateR(int d);

/// Empties the balance.
void Fish();

/// The balance of a player who has never had one.
int tester_bonus();

/// Whole seconds since 2020 began in universal time, rounded down.
double Dd(std::chrono::system_clock::time_point time);

}  // namespace marvek::LocalUserR
