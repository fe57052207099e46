#include "ui/gtk/await_result.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// An operation that answers when the test says, as an engine does whenever it likes.
struct Operation {
  GCancellable* cancellable = nullptr;
  GAsyncReadyCallback done = nullptr;
  gpointer data = nullptr;

  ui::gtk::AsyncStart Start() {
    return [this](GCancellable* c, GAsyncReadyCallback d, gpointer p) {
      cancellable = G_CANCELLABLE(g_object_ref(c));
      done = d;
      data = p;
    };
  }
  // Answers through the main loop, as GIO does.
  void Answer() {
    GTask* task = g_task_new(nullptr, nullptr, done, data);
    g_task_return_boolean(task, TRUE);
    g_object_unref(task);
  }
  ~Operation() {
    if (cancellable != nullptr) g_object_unref(cancellable);
  }
};

void RunPending() {
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

TEST(AwaitResult, AnAnswerInTimeIsTheResult) {
  Operation operation;
  g_timeout_add(
      10,
      [](gpointer op) {
        static_cast<Operation*>(op)->Answer();
        return G_SOURCE_REMOVE;
      },
      &operation);
  GAsyncResult* result = ui::gtk::AwaitResult(operation.Start(), 10s);
  ASSERT_NE(result, nullptr);
  EXPECT_TRUE(g_task_propagate_boolean(G_TASK(result), nullptr));
  EXPECT_FALSE(g_cancellable_is_cancelled(operation.cancellable));
  g_object_unref(result);
}

// The wait ends at its bound with nothing and cancels the operation; an answer that comes
// after that finds nobody waiting and is dropped.
TEST(AwaitResult, AnEngineThatDoesNotAnswerIsWaitedForOnlyUntilTheBound) {
  Operation operation;
  EXPECT_EQ(ui::gtk::AwaitResult(operation.Start(), 50ms), nullptr);
  EXPECT_TRUE(g_cancellable_is_cancelled(operation.cancellable));
  operation.Answer();
  RunPending();
}

}  // namespace
