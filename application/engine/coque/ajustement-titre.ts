// Fitting a one-line title into its box: shrink the size, then tighten the letters, then
// shrink again down to the minimum.

export interface Ajustement {
  taillePx: number;
  espacementEm: number;
}

const PAS_MAX = 60;
const TAILLE_PALIER = 11.2;
const ESPACEMENT_MIN = -0.04;

/** `deborde` says whether the text, drawn with these values, overflows its box by more than half a pixel. */
export function calculerAjustement(
  min: number,
  max: number,
  deborde: (a: Ajustement) => boolean,
): Ajustement {
  const palier = Math.max(min, TAILLE_PALIER);
  const a: Ajustement = { taillePx: max, espacementEm: 0 };
  for (let pas = 0; pas < PAS_MAX && deborde(a); pas += 1) {
    if (a.taillePx > palier)
      a.taillePx = Math.max(palier, +(a.taillePx - 0.4).toFixed(3));
    else if (a.espacementEm > ESPACEMENT_MIN)
      a.espacementEm = Math.max(
        ESPACEMENT_MIN,
        +(a.espacementEm - 0.005).toFixed(3),
      );
    else if (a.taillePx > min)
      a.taillePx = Math.max(min, +(a.taillePx - 0.3).toFixed(3));
    else break;
  }
  return a;
}

function poser(element: HTMLElement, a: Ajustement): void {
  element.style.fontSize = `${a.taillePx}px`;
  element.style.letterSpacing =
    a.espacementEm === 0 ? "normal" : `${a.espacementEm}em`;
}

/** Fits the element's text; boxes narrower than 40 px are left alone. */
export function ajusterTitre(
  element: HTMLElement,
  min: number,
  max: number,
): void {
  if (element.clientWidth < 40) return;
  const final = calculerAjustement(min, max, (a) => {
    poser(element, a);
    return element.scrollWidth - element.clientWidth > 0.5;
  });
  poser(element, final);
}

/** Back to the style sheet's size. */
export function reinitialiserTitre(element: HTMLElement): void {
  element.style.fontSize = "";
  element.style.letterSpacing = "";
}
