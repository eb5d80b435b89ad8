import { Icone } from '../../interface/Icone';

/** The bar above a form or a record: "Retour", the title, then "Annuler" (form) or "Fermer" (record). */
export function BarreContextuelle({
  titre,
  libelleFermer,
  surQuitter,
}: {
  titre: string;
  libelleFermer: string;
  surQuitter: () => void;
}) {
  return (
    <div className="korvex-barre-contextuelle" data-testid="barre-contextuelle-module">
      <button type="button" className="korvex-bouton-discret" data-testid="btn-retour-vue-module" onClick={surQuitter}>
        <Icone nom="chevron-gauche" />
        Retour
      </button>
      <span className="korvex-barre-contextuelle-titre">{titre}</span>
      <button type="button" className="korvex-bouton-discret" data-testid="btn-fermer-vue-module" onClick={surQuitter}>
        {libelleFermer}
      </button>
    </div>
  );
}
