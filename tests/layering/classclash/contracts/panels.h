// Two windows that each define their own panel under one name: the class-name check must refuse it.
namespace vonu {
struct RatesPanel
{
    int rate = 0;
};
// Declarations, file-own classes and nested classes of different owners are no clash.
class ConfirmPanel;
namespace {
struct Row {};
}
struct Terms
{
    struct Row {};
};
} // namespace vonu
