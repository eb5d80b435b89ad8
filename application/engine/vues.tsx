// The record engine's view: the module screen of the current module.
import { ACTIONS_FICHE_MOTEUR, type ActionFiche } from './ecran-module/actions-fiche';
import { EcranModule } from './ecran-module/EcranModule';
import { definirVue, type DefinitionVue, type ProprietesVue } from '../interface/vue';

function vueModule(actions: readonly ActionFiche[]) {
  return function VueModule(p: ProprietesVue) {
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
        actions={actions}
        surOuvrirVue={(vue, parametres) => p.naviguer({ vue, parametres })}
      />
    );
  };
}

/** The engine's views, with the record actions of every subsystem (the shell's list). */
export function creerVuesMoteur(actions: readonly ActionFiche[] = ACTIONS_FICHE_MOTEUR): DefinitionVue[] {
  return [
    definirVue({
      id: 'module',
      titreDefaut: 'Module métier',
      barreContextuelle: false,
      barreBas: true,
      boutonAccueil: true,
      protegeSaisie: true,
      surSecondaire: true,
      composant: vueModule(actions),
    }),
  ];
}
