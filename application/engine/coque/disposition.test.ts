// @vitest-environment jsdom
import { describe, expect, it } from "vitest";
import { calculerAjustement } from "./ajustement-titre";
import { appareilTelephone, classeEcran, clavierOuvert } from "./disposition";

describe("classes d'écran", () => {
  it.each([
    [390, "telephone"],
    [639, "telephone"],
    [640, "tablette"],
    [1023, "tablette"],
    [1024, "bureau"],
  ] as const)("%i px → %s", (largeur, classe) =>
    expect(classeEcran(largeur)).toBe(classe),
  );

  it.each([
    [639, 900, false, true],
    [640, 400, false, false],
    [900, 480, true, true],
    [921, 480, true, false],
    [900, 501, true, false],
  ])(
    "appareil %i × %i, pointeur grossier %s → téléphone %s",
    (l, h, grossier, attendu) => {
      expect(appareilTelephone(l, h, grossier)).toBe(attendu);
    },
  );
});

describe("clavier à l’écran", () => {
  const element = (html: string) => {
    document.body.innerHTML = html;
    return document.body.firstElementChild;
  };
  it.each([
    ['<input type="text">', true],
    ['<input type="tel">', true],
    ["<textarea></textarea>", true],
    ["<select></select>", true],
    ['<input type="checkbox">', false],
    ['<input type="range">', false],
    ['<input type="file">', false],
    ["<button></button>", false],
  ])("%s au focus → %s", (html, attendu) =>
    expect(clavierOuvert(390, 844, 844, element(html))).toBe(attendu),
  );

  it("suit la fenêtre visible qui rétrécit, et jamais au-delà de 639 px", () => {
    expect(clavierOuvert(390, 844, 600, null)).toBe(true);
    expect(clavierOuvert(390, 844, 700, null)).toBe(false);
    expect(clavierOuvert(800, 844, 300, element("<input>"))).toBe(false);
  });
});

describe("ajustement d'un titre sur une ligne", () => {
  // A text that fits once its width (size × letters, tightened by spacing) is below the box.
  const texte =
    (largeurBoite: number, lettres = 15) =>
    (a: { taillePx: number; espacementEm: number }) =>
      a.taillePx * lettres * (0.6 + a.espacementEm) > largeurBoite + 0.5;

  it("garde la taille maximale quand le texte tient", () => {
    expect(calculerAjustement(14, 20, texte(500))).toEqual({
      taillePx: 20,
      espacementEm: 0,
    });
  });

  it("réduit la taille avant de resserrer les lettres", () => {
    const a = calculerAjustement(14, 20, texte(160));
    expect(a.espacementEm).toBe(0);
    expect(a.taillePx).toBeLessThan(20);
    expect(a.taillePx).toBeGreaterThanOrEqual(14);
  });

  it("resserre les lettres au palier, puis descend au minimum et s’arrête", () => {
    const a = calculerAjustement(10, 16.5, texte(50));
    expect(a).toEqual({ taillePx: 10, espacementEm: -0.04 });
  });
});
