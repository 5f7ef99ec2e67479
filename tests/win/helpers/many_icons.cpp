// Carries icons only; it is never run.
int main() {
    return 0;
}
