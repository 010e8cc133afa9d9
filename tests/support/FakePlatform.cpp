// Placeholder; the deterministic fake platform is being written.
