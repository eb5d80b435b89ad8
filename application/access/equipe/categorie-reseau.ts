// The network's category as the team screen shows it: read when the screen opens, and again
// when the window comes back to the front (the owner may have just changed it in Windows).
import { useEffect, useState } from 'react';
import type { CategorieReseau } from '../../host/reseau';

export function useCategorieReseau(lire: (() => Promise<CategorieReseau>) | undefined): CategorieReseau {
  const [categorie, setCategorie] = useState<CategorieReseau>('inconnue');
  useEffect(() => {
    if (lire === undefined) return;
    let vivant = true;
    const relire = () =>
      void lire().then(
        (lue) => vivant && setCategorie(lue),
        () => undefined,
      );
    relire();
    globalThis.addEventListener?.('focus', relire);
    return () => {
      vivant = false;
      globalThis.removeEventListener?.('focus', relire);
    };
  }, [lire]);
  return categorie;
}
