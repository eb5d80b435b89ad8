// Long lists draw only the rows near the window's view: rows have a fixed height, the
// page scrolls with the window, and spacer rows keep the table its full height.
import { useLayoutEffect, useState, type RefObject } from 'react';

/** Up to this many rows everything is drawn. */
export const SEUIL_FENETRE = 80;
/** Rows drawn above and below the visible ones, so that a quick scroll shows no gap. */
const MARGE = 12;

export interface PlageLignes {
  debut: number;
  fin: number;
}

/** The rows to draw, from where the top of the rows sits relative to the window's view. */
export function plageVisible(nb: number, hauteur: number, hautRelatif: number, hauteurVue: number): PlageLignes {
  if (nb <= SEUIL_FENETRE) return { debut: 0, fin: nb };
  const debut = Math.min(nb, Math.max(0, Math.floor(-hautRelatif / hauteur) - MARGE));
  const fin = Math.min(nb, Math.max(debut, Math.ceil((hauteurVue - hautRelatif) / hauteur) + MARGE));
  return { debut, fin };
}

export function useFenetreLignes(nb: number, hauteur: number, ancre: RefObject<HTMLElement | null>): PlageLignes {
  const [plage, setPlage] = useState<PlageLignes>(() => plageVisible(nb, hauteur, 0, window.innerHeight));

  useLayoutEffect(() => {
    let attente = 0;
    const mesurer = () => {
      attente = 0;
      const haut = ancre.current ? ancre.current.getBoundingClientRect().top : 0;
      const suivante = plageVisible(nb, hauteur, haut, window.innerHeight);
      setPlage((p) => (p.debut === suivante.debut && p.fin === suivante.fin ? p : suivante));
    };
    mesurer();
    if (nb <= SEUIL_FENETRE) return;
    const planifier = () => {
      if (attente === 0) attente = requestAnimationFrame(mesurer);
    };
    window.addEventListener('scroll', planifier, { passive: true });
    window.addEventListener('resize', planifier);
    return () => {
      window.removeEventListener('scroll', planifier);
      window.removeEventListener('resize', planifier);
      if (attente !== 0) cancelAnimationFrame(attente);
    };
  }, [nb, hauteur, ancre]);

  if (nb <= SEUIL_FENETRE) return { debut: 0, fin: nb };
  return { debut: Math.min(plage.debut, nb), fin: Math.min(plage.fin, nb) };
}
