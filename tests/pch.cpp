// The test programs' precompiled header's own translation unit; it has no code.
