// The window's actions: new variation, copy, paste, save; accessibility.
