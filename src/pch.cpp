// The precompiled header's own translation unit (src/pch.h); it has no code.
