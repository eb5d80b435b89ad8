// The reports' view: its screen, charts and scale library load on first opening, never at start.
import { lazy, Suspense } from 'react';
import { definirVue, type DefinitionVue, type ProprietesVue } from '../interface/vue';
import { MESSAGES_RAPPORTS as M } from './messages';

export const VUE_RAPPORTS = 'rapports';

const EcranRapports = lazy(() => import('./EcranRapports'));

function VueRapports(p: ProprietesVue) {
  return (
    <Suspense fallback={<p className="korvex-chargement">{M.chargement}</p>}>
      <EcranRapports {...p} />
    </Suspense>
  );
}

export const VUES_RAPPORTS: readonly DefinitionVue[] = [
  definirVue({
    id: VUE_RAPPORTS,
    titreDefaut: M.titreEcran,
    barreContextuelle: true,
    barreBas: false,
    boutonAccueil: true,
    protegeSaisie: false,
    surSecondaire: true,
    menus: {
      icone: 'balance',
      ordre: 5,
      barreLaterale: { section: 'navigation', libelle: M.menu },
      tiroir: { section: 'navigation', libelle: M.menu },
      plus: { section: 'outils', libelle: M.menu },
    },
    composant: VueRapports,
  }),
];
