// Two views that exist only for the registry's tests: a tool listed in the menus for accounts
// that may read the audit, and a view opened from it with parameters, listed nowhere.
import { definirVue, type DefinitionVue, type ProprietesVue } from '../interface/vue';

function EcranOutilEssai(p: ProprietesVue) {
  return (
    <section data-testid="ecran-outil-essai">
      <p>{`Outil ouvert par ${p.utilisateur.identifiant}`}</p>
      <button type="button" onClick={() => p.naviguer({ vue: 'essai-apercu', parametres: { numero: 'CH-0042' } })}>
        Aperçu
      </button>
    </section>
  );
}

function EcranApercuEssai(p: ProprietesVue<{ numero: string }>) {
  return <p data-testid="ecran-apercu-essai">{`Aperçu de ${p.parametres?.numero ?? 'rien'}`}</p>;
}

export const VUES_JETABLES: readonly DefinitionVue[] = [
  definirVue({
    id: 'essai-outil',
    titreDefaut: "Outil d'essai",
    autorisee: (d) => d.peutVoirAudit,
    menus: {
      icone: 'aide',
      ordre: 35,
      barreLaterale: { section: 'outils', libelle: 'Essai' },
      tiroir: { section: 'outils', libelle: "Outil d'essai" },
      plus: { section: 'outils', libelle: 'Essai' },
    },
    composant: EcranOutilEssai,
  }),
  definirVue({
    id: 'essai-apercu',
    titreDefaut: "Aperçu d'essai",
    boutonAccueil: false,
    surSecondaire: true,
    composant: EcranApercuEssai,
  }),
];
