// The source of the small targets that make the shared precompiled headers.
int main() { return 0; }
