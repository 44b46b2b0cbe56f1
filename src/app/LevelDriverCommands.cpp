// Driver commands about the level.
void RegisterLevelDriverCommands() {}
