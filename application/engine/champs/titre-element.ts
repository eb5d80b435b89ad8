// Applies the one-line title fitting to an element of the page.
import { ajusterTitre, type BornesTitre, type StyleTitre } from '../champs';

function poser(element: HTMLElement, style: StyleTitre): void {
  element.style.fontSize = `${style.taillePx}px`;
  element.style.letterSpacing = style.espacementEm === 0 ? 'normal' : `${style.espacementEm}em`;
}

/** Fits the element's text on one line within its own width. */
export function ajusterTitreElement(element: HTMLElement, bornes: BornesTitre): void {
  const largeur = element.clientWidth;
  const style = ajusterTitre(
    largeur,
    (essai) => {
      poser(element, essai);
      return element.scrollWidth;
    },
    bornes,
  );
  poser(element, style);
}

/** Back to the style sheet's size. */
export function reinitialiserTitreElement(element: HTMLElement): void {
  element.style.fontSize = '';
  element.style.letterSpacing = '';
}
