// The game's entry point: argument parsing and wiring only.
int main() { return 0; }
