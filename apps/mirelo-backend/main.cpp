// The backend service stand-in: argument parsing and wiring only.
int main() { return 0; }
