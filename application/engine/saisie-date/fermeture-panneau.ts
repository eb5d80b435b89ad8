// An open panel closes on a press outside it, on Escape and on the application's back action.
import { useEffect, useRef, type RefObject } from 'react';
import { ecouterRetourCalendrier } from '../../interface/evenements-retour';

export function useFermetureHorsPanneau(ouvert: boolean, racine: RefObject<HTMLElement | null>, fermer: () => void) {
  // The latest closer, so that listeners are set once per opening.
  const fermerCourant = useRef(fermer);
  fermerCourant.current = fermer;
  useEffect(() => {
    if (!ouvert) return;
    const fermerPanneau = () => fermerCourant.current();
    const surPression = (e: PointerEvent) => {
      if (racine.current && !racine.current.contains(e.target as Node)) fermerPanneau();
    };
    const surTouche = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !e.defaultPrevented) {
        e.preventDefault();
        fermerPanneau();
      }
    };
    document.addEventListener('pointerdown', surPression);
    document.addEventListener('keydown', surTouche);
    const arreterRetour = ecouterRetourCalendrier(fermerPanneau);
    return () => {
      document.removeEventListener('pointerdown', surPression);
      document.removeEventListener('keydown', surTouche);
      arreterRetour();
    };
  }, [ouvert, racine]);
}
