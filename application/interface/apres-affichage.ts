// Work that must see the page laid out, run once the browser has drawn the current frame:
// measuring a page just built would make it lay everything out inside the same long task.

/** Runs `travail` after the next frame is drawn; the answer cancels it if it has not run. */
export function apresAffichage(travail: () => void): () => void {
  let image: number | undefined;
  let minuterie: ReturnType<typeof setTimeout> | undefined;
  const ensuite = () => {
    minuterie = setTimeout(travail, 0);
  };
  if (typeof requestAnimationFrame === 'function') image = requestAnimationFrame(ensuite);
  else ensuite();
  return () => {
    if (image !== undefined) cancelAnimationFrame(image);
    clearTimeout(minuterie);
  };
}
