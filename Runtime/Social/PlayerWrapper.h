#pragma once
#include <string>
#include <vector>

// Friends and other players' profiles on GameKit: the players of a request reach the managed
// platform as records at their indexes, their photos as they load, and the request ends with one
// queued trigger after its last photo.
namespace PlayerWrapper
{
// The local player's friends (the friends trigger with 1), or the trigger with 0 when GameKit
// gave no list or the lookup failed; the friends array then keeps what the last good request left.
void LoadFriends();
// The players of the identifiers, marked as friends or not (the users trigger).
void LoadUserIds(std::vector<std::string> ids);
}
