// Driver commands about advertisements.
void RegisterAdDriverCommands() {}
