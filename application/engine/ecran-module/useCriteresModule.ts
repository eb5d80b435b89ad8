// The list criteria (search, filter, sort) of the module screen, kept in the list state memory
// with the page scroll, and the scroll restored once the list is drawn again.
import { useLayoutEffect, useRef, useState } from 'react';
import type { ModuleDefinition } from '../definitions/types';
import type { CriteresListe } from '../liste';
import { etatListeInitial, memoriserEtatListe } from '../liste/memoire-liste';

export function useCriteresModule(module: ModuleDefinition, listeAffichee: boolean) {
  const [initial] = useState(() => etatListeInitial(module));
  const [criteres, setCriteres] = useState<CriteresListe>(() => ({
    recherche: initial.recherche,
    filtreStatut: initial.filtreStatut,
    triColonne: initial.triColonne,
    triSens: initial.triSens,
  }));
  const scrollARestaurer = useRef<number | null>(initial.scrollY);

  // Back to the list at the remembered scroll position, once the list is drawn.
  useLayoutEffect(() => {
    if (listeAffichee && scrollARestaurer.current !== null) {
      window.scrollTo(0, scrollARestaurer.current);
      scrollARestaurer.current = null;
    }
  }, [listeAffichee]);

  const memoriser = (suivants: CriteresListe = criteres) =>
    memoriserEtatListe(module.id, { ...suivants, scrollY: window.scrollY });

  return {
    criteres,
    memoriser,
    changerCriteres(changement: Partial<CriteresListe>) {
      const suivants = { ...criteres, ...changement };
      setCriteres(suivants);
      memoriser(suivants);
    },
    /** The next drawing of the list goes back to where it was left. */
    restaurerScroll() {
      scrollARestaurer.current = etatListeInitial(module).scrollY;
    },
  };
}
