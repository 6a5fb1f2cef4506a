#pragma once
// The program's one window-procedure hook: what its windows get before the
// toolkit handles a message (the toolkit keeps one hook for the process).

namespace pb {

// Makes the hook see every message of the toolkit's windows: a change of
// display scale (FollowScaleChange), a lock of the Windows session and the
// lock it makes fall due (WatchSession), the main window's activation while
// the master-password window is open (which then comes forward) and the
// session's end (FollowSessionEnd); every other message goes on as usual.
void InstallWindowHook();

}  // namespace pb
