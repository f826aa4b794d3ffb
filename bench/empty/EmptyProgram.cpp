// The yardstick of the host's start-up: a program that does nothing, linked as qvxhost is, so that
// the dynamic loader does for it what it does for the host before main.
int main()
{
    return 0;
}
