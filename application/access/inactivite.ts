// Locks the principal device after 15 minutes without a pointer or key press, or after
// 15 minutes hidden in the background.
import { useEffect, useRef } from 'react';
import { RAISONS_VERROUILLAGE } from './messages';

export const LIMITE_INACTIVITE_MS = 900_000;
export const PERIODE_VERIFICATION_MS = 15_000;

export type RaisonAutomatique = typeof RAISONS_VERROUILLAGE.inactivite | typeof RAISONS_VERROUILLAGE.arrierePlan;

/** The clock the watcher reads; tests give their own. */
export interface Horloge {
  maintenant(): number;
}
const HORLOGE_PAGE: Horloge = { maintenant: () => Date.now() };

/**
 * While `actif`, watches activity and visibility and calls `verrouiller` with the reason.
 * `derniereActivite` is shared with the shell, which restarts it at every log-in.
 */
export function useSurveillanceInactivite(
  actif: boolean,
  derniereActivite: { current: number },
  verrouiller: (raison: RaisonAutomatique) => void,
  horloge: Horloge = HORLOGE_PAGE,
): void {
  const rappel = useRef(verrouiller);
  rappel.current = verrouiller;

  useEffect(() => {
    if (!actif) return undefined;
    let cacheDepuis: number | null = null;
    const activite = () => {
      derniereActivite.current = horloge.maintenant();
    };
    const verifier = () => {
      // A hidden page keeps ticking (slowed): its time is judged by the hidden-time rule on return.
      if (cacheDepuis !== null || document.visibilityState === 'hidden') return;
      if (horloge.maintenant() - derniereActivite.current >= LIMITE_INACTIVITE_MS) {
        rappel.current(RAISONS_VERROUILLAGE.inactivite);
      }
    };
    const visibilite = () => {
      if (document.visibilityState === 'hidden') {
        cacheDepuis = horloge.maintenant();
        return;
      }
      const depuis = cacheDepuis;
      cacheDepuis = null;
      if (depuis !== null && horloge.maintenant() - depuis >= LIMITE_INACTIVITE_MS) {
        rappel.current(RAISONS_VERROUILLAGE.arrierePlan);
      }
    };
    window.addEventListener('pointerdown', activite, true);
    window.addEventListener('keydown', activite, true);
    document.addEventListener('visibilitychange', visibilite);
    const minuterie = window.setInterval(verifier, PERIODE_VERIFICATION_MS);
    return () => {
      window.removeEventListener('pointerdown', activite, true);
      window.removeEventListener('keydown', activite, true);
      document.removeEventListener('visibilitychange', visibilite);
      window.clearInterval(minuterie);
    };
  }, [actif, derniereActivite, horloge]);
}
