// The record engine's view: the module screen of the current module.
import { EcranModule } from './ecran-module/EcranModule';
import { definirVue, type DefinitionVue, type ProprietesVue } from '../interface/vue';

function VueModule(p: ProprietesVue) {
  return (
    <EcranModule
      moduleId={p.moduleCourant}
      utilisateur={p.utilisateur.identifiant}
      droits={p.droits}
      devise={p.structure.devise}
      structure={p.structure}
      modeFormation={p.modeFormation}
      classeEcran={p.classe}
      surDonneesChangees={p.surDonneesChangees}
      surModificationsEnCours={p.surModificationsEnCours}
      surVueChangee={p.surSousVueChangee}
    />
  );
}

export const VUES_MOTEUR: readonly DefinitionVue[] = [
  definirVue({
    id: 'module',
    titreDefaut: 'Module métier',
    barreContextuelle: false,
    barreBas: true,
    boutonAccueil: true,
    protegeSaisie: true,
    surSecondaire: true,
    composant: VueModule,
  }),
];
