#pragma once

namespace talix {

// What the session's user may not do, as the server says at the moment of asking.
struct PermissionFlags
{
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

// Asks the server; a failure goes on to the caller.
PermissionFlags readPermissionFlags();

} // namespace talix
