// A file's extended attributes: its ACL (system.posix_acl_access) and the
// user.* tags that backup and desktop tools keep there.
#pragma once

// Gives `to` the attributes of `from` that the user can read, and removes
// those `from` lacks (an ACL inherited from the folder's default, say), so a
// replacement file grants exactly what the file it replaces granted. False,
// with errno set, when that cannot be done.
bool CopyExtendedAttributes(int from, int to);
