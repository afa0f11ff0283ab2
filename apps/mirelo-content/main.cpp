// The content pipeline's command line: argument parsing and wiring only.
int main() { return 0; }
