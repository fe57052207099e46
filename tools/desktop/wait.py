"""Bounded polling."""

import time


def wait_until(predicate, timeout, interval=0.1, message=None):
    """Poll predicate until it returns something truthy and return that.

    Exceptions from the predicate count as "not yet" (windows vanish, servers
    are still starting) but the last one is shown if time runs out.
    """
    deadline = time.monotonic() + timeout
    last, error = None, None
    while True:
        try:
            last, error = predicate(), None
            if last:
                return last
        except Exception as e:  # noqa: BLE001 - reported below
            error = e
        if time.monotonic() >= deadline:
            what = message or getattr(predicate, "__name__", repr(predicate))
            detail = "last error: %r" % (error,) if error else "last value: %r" % (last,)
            raise AssertionError("timed out after %.1fs waiting for %s; %s" % (timeout, what, detail))
        time.sleep(interval)
