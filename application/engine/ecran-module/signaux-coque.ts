// What the module screen reports to the shell (its view, unsaved changes) and the shell's
// back action it answers.
import { useEffect, useRef } from 'react';
import { ecouterRetourModule } from '../../interface/evenements-retour';
import type { VueModule } from './contrat';

export function useSignauxCoque(
  vue: VueModule,
  modifie: boolean,
  surVueChangee: (vue: VueModule) => void,
  surModificationsEnCours: (enCours: boolean) => void,
) {
  useEffect(() => {
    surVueChangee(vue);
  }, [vue]);
  useEffect(() => {
    surModificationsEnCours(modifie);
  }, [modifie]);
}

/** Answers the application's back action; `traiter` says whether the screen used it. */
export function useRetourModule(traiter: () => boolean) {
  const courant = useRef(traiter);
  courant.current = traiter;
  useEffect(() => ecouterRetourModule(() => courant.current()), []);
}
