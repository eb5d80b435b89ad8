// Lets the browser paint the busy state before work that holds the page's thread.
export function laisserPeindre(): Promise<void> {
  return new Promise((resoudre) => {
    if (typeof requestAnimationFrame === 'function') requestAnimationFrame(() => setTimeout(resoudre, 0));
    else setTimeout(resoudre, 0);
  });
}
