// The principal device's side of the sharing: from the unlock on, it learns whether the host's
// server runs, feeds it every two seconds, and runs a cycle at once after a change.
import { useEffect, useRef, useState } from 'react';
import { lirePont } from '../host/pont';
import { statutServeurParDefaut, type StatutServeurWifi } from '../host/serveur-wifi';
import type { EtatPartageVue } from '../interface/vue';
import { obtenirBase } from '../engine/stockage';
import { PartagePrincipal } from '../sharing/principal';
import { retenirPartagePrincipal } from '../sharing/principal-courant';

export interface PartageCoque {
  readonly etat: EtatPartageVue;
  /** A cycle now (after settings saved or records changed); nothing while sharing is off. */
  cycleMaintenant(): void;
}

function etatVue(statut: StatutServeurWifi): EtatPartageVue {
  return { actif: statut.actif, urlBase: statut.actif ? statut.url_base : '' };
}

/**
 * Runs while an account works on the principal device. Without the host's bridge (a plain
 * browser, the tests) there is no server to feed and nothing starts.
 */
export function usePartagePrincipal(
  actif: boolean,
  lireStructure: () => Promise<Record<string, unknown>>,
): PartageCoque {
  const [statut, setStatut] = useState<StatutServeurWifi>(statutServeurParDefaut);
  const partage = useRef<PartagePrincipal | null>(null);
  const rappels = useRef({ lireStructure });
  rappels.current = { lireStructure };

  useEffect(() => {
    if (!actif) return undefined;
    let fini = false;
    let arreterMinuterie: (() => void) | undefined;
    let desabonner: (() => void) | undefined;
    const ouvrir = obtenirBase().catch(() => null);
    void ouvrir.then(async (base) => {
      // A store that cannot open leaves the application without sharing, as without the host.
      if (fini || base === null) return;
      const p = new PartagePrincipal({
        base,
        lireStructure: () => rappels.current.lireStructure(),
      });
      partage.current = p;
      retenirPartagePrincipal(p);
      desabonner = p.abonner(() => setStatut(p.statut()));
      setStatut(p.statut());
      // Without the host (a plain browser) there is no server to feed: no status read, no cycle.
      if (lirePont() === undefined) return;
      await p.demarrer();
      if (!fini) arreterMinuterie = p.lancerMinuterie();
    });
    return () => {
      fini = true;
      arreterMinuterie?.();
      desabonner?.();
      partage.current = null;
      retenirPartagePrincipal(null);
    };
  }, [actif]);

  return {
    etat: etatVue(statut),
    cycleMaintenant: () => void partage.current?.cycle(),
  };
}
